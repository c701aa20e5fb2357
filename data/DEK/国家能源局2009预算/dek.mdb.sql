-- Quota database "DEK/国家能源局2009预算/dek.mdb": one row per quota item (table deb).
-- BH code, XM item text, DW unit, ZJF mnemonic letters; JJ base price, RGF labour,
-- CLF material and JXF machine cost in yuan.
CREATE TABLE deb (
  ID INTEGER PRIMARY KEY,
  BH TEXT NOT NULL,
  XM TEXT, DW TEXT, ZJF TEXT, JJ REAL, RGF REAL, CLF REAL, JXF REAL
);
CREATE INDEX deb_BH ON deb(BH);

INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(1,'YX1-1','线路复测及分坑 直线杆','基','xlfcjfkzxg',19.8,18.6,1.2,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(2,'YX1-2','线路复测及分坑 耐张(转角)杆','基','xlfcjfknz(zj)g',29.7,27.9,1.8,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(3,'YX1-8','杆坑挖方 普通土 坑深2m以内','立方米','gkwfpttks2myn',32.4,32.4,0,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(4,'YX1-9','杆坑挖方 坚土 坑深2m以内','立方米','gkwfjtks2myn',48.6,48.6,0,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(5,'YX1-10','杆坑挖方 松砂石 坑深2m以内','立方米','gkwfsssks2myn',69.3,69.3,0,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(6,'YX1-11','杆坑挖方 岩石(人工开凿)','立方米','gkwfys(rgkz)',199.1,186.5,12.6,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(7,'YX1-12','杆坑挖方 岩石(爆破)','立方米','gkwfys(bp)',152.1,98.2,45.3,8.6);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(8,'YX1-13','杆坑挖方 泥水坑','立方米','gkwfnsk',88.2,75.8,0,12.4);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(9,'YX1-14','杆坑挖方 流砂坑','立方米','gkwflsk',136.1,112.6,8.2,15.3);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(10,'YX1-15','杆坑挖方 干砂坑','立方米','gkwfgsk',52.1,52.1,0,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(11,'YX1-20','拉线坑挖方 普通土','立方米','lxkwfptt',30.8,30.8,0,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(12,'YX1-25','电缆沟挖方 普通土','立方米','dlgwfptt',28.5,28.5,0,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(13,'YX1-30','土方回填 夯填','立方米','tfhtht',21,18.9,0,2.1);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(14,'YX2-1','底盘安装 每块重300kg以内','块','dpazmkz300kgyn',47.7,45.6,2.1,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(15,'YX2-2','底盘安装 每块重500kg以内','块','dpazmkz500kgyn',71.2,68.4,2.8,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(16,'YX2-5','卡盘安装 每块重300kg以内','块','kpazmkz300kgyn',39.8,38.2,1.6,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(17,'YX2-8','拉线盘安装 每块重300kg以内','块','lxpazmkz300kgyn',38,36.5,1.5,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(18,'YX2-12','混凝土杆组立 单杆 杆长10m以内','基','hntgzldggc10myn',226.6,168.5,12.3,45.8);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(19,'YX2-13','混凝土杆组立 单杆 杆长12m以内','基','hntgzldggc12myn',289.4,215.6,15.2,58.6);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(20,'YX2-14','混凝土杆组立 单杆 杆长15m以内','基','hntgzldggc15myn',403.2,298.4,18.6,86.2);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(21,'YX2-15','混凝土杆组立 单杆 杆长18m以内','基','hntgzldggc18myn',534.2,386.2,22.4,125.6);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(22,'YX2-20','钢管杆组立 杆高15m以内','基','gggzlgg15myn',1582.4,856.3,45.6,680.5);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(23,'YX2-25','窄基铁塔组立 塔高15m以内','基','zjttzltg15myn',1857,1268.5,68.2,520.3);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(24,'YX3-1','10kV横担安装 单横担 直线','组','10kvhdazdhdzx',46.4,42.8,3.6,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(25,'YX3-2','10kV横担安装 双横担 耐张','组','10kvhdazshdnz',84.7,78.5,6.2,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(26,'YX3-3','10kV横担安装 双横担 转角','组','10kvhdazshdzj',93,86.2,6.8,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(27,'YX3-6','低压横担安装 四线 直线','组','dyhdazsxzx',31,28.6,2.4,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(28,'YX3-7','低压横担安装 四线 耐张','组','dyhdazsxnz',52.1,48.3,3.8,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(29,'YX3-10','瓷横担安装 10kV','组','chdaz10kv',38.4,35.6,2.8,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(30,'YX4-1','拉线制作安装 普通拉线 截面50mm²以内','组','lxzzazptlxjm50mm²yn',95.1,86.5,8.6,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(31,'YX4-2','拉线制作安装 普通拉线 截面70mm²以内','组','lxzzazptlxjm70mm²yn',108,98.2,9.8,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(32,'YX4-5','拉线制作安装 水平拉线 截面50mm²以内','组','lxzzazsplxjm50mm²yn',177.9,165.3,12.6,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(33,'YX4-6','拉线制作安装 V型拉线 截面50mm²以内','组','lxzzazvxlxjm50mm²yn',154.3,142.8,11.5,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(34,'YX4-7','拉线制作安装 弓形拉线','组','lxzzazgxlx',128.8,118.6,10.2,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(35,'YX5-1','导线架设 10kV绝缘导线 截面70mm²以内','km/三相','dxjs10kvjydxjm70mm²yn',5390.5,3865.2,256.8,1268.5);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(36,'YX5-2','导线架设 10kV绝缘导线 截面120mm²以内','km/三相','dxjs10kvjydxjm120mm²yn',6477.7,4652.8,298.6,1526.3);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(37,'YX5-3','导线架设 10kV绝缘导线 截面240mm²以内','km/三相','dxjs10kvjydxjm240mm²yn',8329.5,5986.5,356.2,1986.8);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(38,'YX5-5','导线架设 钢芯铝绞线 截面95mm²以内','km/三相','dxjsgxljxjm95mm²yn',4540.6,3256.8,218.6,1065.2);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(39,'YX5-6','导线架设 钢芯铝绞线 截面240mm²以内','km/三相','dxjsgxljxjm240mm²yn',6780.4,4865.3,286.5,1628.6);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(40,'YX5-10','导线架设 低压绝缘导线 四线 截面70mm²以内','km','dxjsdyjydxsxjm70mm²yn',4763.2,3568.2,226.5,968.5);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(41,'YX5-11','导线架设 低压绝缘导线 四线 截面120mm²以内','km','dxjsdyjydxsxjm120mm²yn',5741,4286.5,268.3,1186.2);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(42,'YX5-12','导线架设 低压绝缘导线 四线 截面240mm²以内','km','dxjsdyjydxsxjm240mm²yn',7252.5,5368.6,315.6,1568.3);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(43,'YX5-15','导线架设 集束绝缘导线 截面120mm²以内','km','dxjsjsjydxjm120mm²yn',5209.8,3986.5,236.8,986.5);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(44,'YX5-20','跨越架设 一般公路','处','kyjsybgl',754.8,568.5,186.3,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(45,'YX5-21','跨越架设 高速公路','处','kyjsgsgl',2311.5,1568.2,486.5,256.8);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(46,'YX5-22','跨越架设 电力线 10kV以下','处','kyjsdlx10kvyx',1133.8,865.3,268.5,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(47,'YX5-23','跨越架设 通信线','处','kyjstxx',625,468.2,156.8,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(48,'YX5-24','跨越架设 河流 宽50m以内','处','kyjshlk50myn',2041.2,1286.5,368.2,386.5);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(49,'YX5-25','跨越架设 铁路','处','kyjstl',3741,2568.3,686.2,486.5);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(50,'YX5-26','跨越架设 经济作物','处','kyjsjjzw',495.3,368.5,126.8,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(51,'YX6-1','杆上变压器安装 容量100kVA以内','台','gsbyqazrl100kvayn',882.3,568.6,45.2,268.5);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(52,'YX6-2','杆上变压器安装 容量200kVA以内','台','gsbyqazrl200kvayn',1065.6,686.3,52.8,326.5);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(53,'YX6-3','杆上变压器安装 容量400kVA以内','台','gsbyqazrl400kvayn',1360.5,865.2,68.5,426.8);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(54,'YX6-5','箱式变电站安装 容量630kVA以内','台','xsbdzazrl630kvayn',2623.2,1568.5,186.2,868.5);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(55,'YX6-8','柱上断路器安装','台','zsdlqaz',709.8,486.5,36.8,186.5);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(56,'YX6-9','柱上负荷开关安装','台','zsfhkgaz',627,426.3,32.5,168.2);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(57,'YX6-10','隔离开关安装 杆上','组','glkgazgs',205.1,186.5,18.6,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(58,'YX6-11','跌落式熔断器安装','组','dlsrdqaz',139.3,126.8,12.5,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(59,'YX6-12','避雷器安装 10kV','组','blqaz10kv',108.8,98.6,10.2,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(60,'YX6-13','避雷器安装 低压','组','blqazdy',48.1,42.5,5.6,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(61,'YX6-15','低压综合配电箱安装 杆上','台','dyzhpdxazgs',401.6,286.5,28.6,86.5);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(62,'YX6-18','电缆分支箱安装','台','dlfzxaz',531.5,368.2,36.5,126.8);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(63,'YX7-1','接地极制作安装 角钢','根','jdjzzazjg',46.6,36.8,4.6,5.2);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(64,'YX7-2','接地母线敷设 扁钢','10m','jdmxfsbg',31.8,28.6,3.2,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(65,'YX7-5','接地电阻测试','基','jddzcs',32.4,25.6,0,6.8);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(66,'YX8-1','电缆敷设 截面120mm²以内','100m','dlfsjm120mm²yn',581.2,368.5,86.2,126.5);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(67,'YX8-2','电缆敷设 截面240mm²以内','100m','dlfsjm240mm²yn',761.5,486.2,106.8,168.5);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(68,'YX8-5','10kV电缆终端头制作安装 截面240mm²以内','个','10kvdlzdtzzazjm240mm²yn',305.3,268.5,36.8,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(69,'YX8-6','10kV电缆中间接头制作安装 截面240mm²以内','个','10kvdlzjjtzzazjm240mm²yn',434.8,386.2,48.6,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(70,'YX8-8','低压电缆终端头制作安装','个','dydlzdtzzaz',99.3,86.5,12.8,0);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(71,'YX8-10','电缆保护管敷设 钢管','10m','dlbhgfsgg',173.9,126.8,18.6,28.5);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(72,'YX9-1','变压器系统调试 10kV','系统','byqxtds10kv',1336.7,868.5,0,468.2);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(73,'YX9-2','送配电装置系统调试 10kV','系统','spdzzxtds10kv',954.7,568.2,0,386.5);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(74,'YX9-3','送配电装置系统调试 1kV以下','系统','spdzzxtds1kvyx',313.3,186.5,0,126.8);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(75,'YX10-1','人孔砌筑 砖砌 1200×1200','个','rkqzzq1200×1200',3220.3,1268.5,1865.3,86.5);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(76,'YX10-2','手孔砌筑 砖砌 600×600','个','skqzzq600×600',981.5,386.2,568.5,26.8);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(77,'YX10-5','排管浇筑 混凝土包封','10m','pgjzhntbf',2123.3,686.5,1268.3,168.5);
INSERT INTO deb(ID,BH,XM,DW,ZJF,JJ,RGF,CLF,JXF) VALUES(78,'YX10-8','混凝土垫层','立方米','hntdc',491.3,86.5,386.2,18.6);
